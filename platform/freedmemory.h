#pragma once

// Hands memory the program has freed back to the system. By default the
// allocator raises its threshold for giving big blocks mappings of their own
// after the first such block is freed, and keeps later ones (a desktop
// picture, the X server's reply carrying it) in heaps it rarely shrinks: a
// tray program then holds tens of MB it needed only while the capture
// overlay showed.
class FreedMemory
{
public:
    // Before any thread starts: big blocks always get mappings of their own,
    // which go back to the system as they are freed.
    static void mapBigBlocksApart();
    // After a large free: what the heaps keep unused goes back.
    static void release();
};
