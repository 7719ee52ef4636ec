#pragma once

// How the windowing plug-in draws, chosen before the application object
// exists. The program draws nothing with OpenGL, yet on X11 Qt loads the
// desktop's OpenGL stack at start unless told otherwise, which costs some
// 50 MB of memory (Mesa maps LLVM) and start-up time. So the program starts
// without OpenGL integration, unless the user chose one
// (QT_XCB_GL_INTEGRATION set, even empty).
class GraphicsIntegration
{
public:
    static void chooseBeforeApplication();
};
