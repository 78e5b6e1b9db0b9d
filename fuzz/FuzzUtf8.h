// The engine's UTF-8 helpers for the targets' checks, from wherever this checkout keeps them: they are moving
// from engine/ui and engine/text into one engine/core header with the same calls.
#pragma once

#if __has_include("engine/core/Utf8.h")
#include "engine/core/Utf8.h"
#else
#include "engine/text/Utf8Decode.h"
#include "engine/ui/Utf8.h"
#endif
