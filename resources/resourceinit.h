#pragma once

// Registers the compiled-in images. A resource file inside a static library is
// dropped by the linker unless something calls this.
void initVornelleResources();
