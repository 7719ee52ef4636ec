#pragma once

// The steps main takes around the application object, in its order, kept in
// one place so that the benchmarks which measure the program start it the
// way main does. The component runtime, the single-instance guard, the crash
// reporter and the termination watcher stay with main: they hold state for
// the life of the process.
class ProgramStart
{
public:
    // Before the application object exists: how big freed blocks go back,
    // the choice of OpenGL integration and high-DPI scaling.
    static void beforeApplication();
    // Right after it: the program's name and resources.
    static void setUpApplication();
    // Every size in the icon file is decoded at once: the controller sets it
    // once the login window has drawn its first frame.
    static void setWindowIcon();
    // Opens "system.ini" in the first application-config location.
    static bool openConfiguration();
};
