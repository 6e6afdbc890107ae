#pragma once

// Marks what the host library exports.
#if !defined(_WIN32)
#define VEK_HOST_API __attribute__((visibility("default")))
#elif defined(VEKHost_EXPORTS)
#define VEK_HOST_API __declspec(dllexport)
#else
#define VEK_HOST_API __declspec(dllimport)
#endif
