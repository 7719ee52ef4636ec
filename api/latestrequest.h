#pragma once

// Numbers a page's requests of one list so that the page takes only the
// reply to its latest: replies to list requests can arrive in any order, and
// every page hears every reply of its kind. The API layer hands the number
// back with the reply. Numbers are unique in the process, so the reply to
// another page's request never passes for one's own.
class LatestRequest
{
public:
    // The number to send with the request about to go out; from now on it
    // is the latest.
    int next();
    // Whether a reply carrying this number answers the latest request; a
    // reply without one (0) never does.
    bool isLatest(int serial) const { return serial != 0 && serial == m_latest; }

private:
    int m_latest = 0;
};
