#pragma once

#include <QString>

// Tells, per user, whether another instance of the program runs. The guard is a
// lock the kernel releases when the holding process ends, so a crashed instance
// never keeps later starts from running.
class SingleInstance
{
public:
    enum class Result {
        Acquired, // this process is the one instance
        OtherInstance, // another instance holds the guard
        Unavailable // no guard could be set up; run without one
    };

    explicit SingleInstance(const QString &key);
    ~SingleInstance();

    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    Result acquire();
    QString lockPath() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};
