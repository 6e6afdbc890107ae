#pragma once

#include <string>
#include <string_view>

#include "host/system/VEKHostApi.h"

// The text with every byte that is no part of a UTF-8 sequence taken as a Latin-1 character.
VEK_HOST_API std::string ToValidUtf8(std::string_view text);
