#pragma once

// The global hot keys, as Hook reports them.
enum HotKeyType {
    HotKey_CtrlG = 1, // interpretation: bring up, start or stop
    HotKey_CtrlAltT = 2, // speech generation: bring up, start or stop the talk
    HotKey_CtrlAltS = 3, // screen capture: open
    HotKey_Esc = 4, // screen capture: close when visible
    HotKey_Space = 5, // screen capture: close
};
