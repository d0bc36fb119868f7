#pragma once
// The part of OpenAL Soft's extension header that OpenAlBackend names, for
// emscripten's OpenAL, which ships no alext.h. It has no loopback device:
// alcIsExtensionPresent("ALC_SOFT_loopback") is false there, so recording
// to a file reports that it cannot and these are never called.
#include <AL/alc.h>

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_SHORT_SOFT 0x1402
#define ALC_STEREO_SOFT 0x1501

typedef ALCdevice*(*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void(*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
