#pragma once
// The browser build draws through WebGL2, which is GL ES 3.0: the renderer's GL include maps onto
// the GLES3 headers there (the desktop build uses libepoxy).
#include <GLES3/gl3.h>
