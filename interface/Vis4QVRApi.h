#pragma once

// Marks what the library exports.
#if !defined(_WIN32)
#define VIS4QVR_API __attribute__((visibility("default")))
#elif defined(Vis4QVR_EXPORTS)
#define VIS4QVR_API __declspec(dllexport)
#else
#define VIS4QVR_API __declspec(dllimport)
#endif
