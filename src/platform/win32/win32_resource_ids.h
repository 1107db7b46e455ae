#pragma once

// Shared by the resource script and the code, so plain macros.
#define PRUNEWAY_ICON 1
