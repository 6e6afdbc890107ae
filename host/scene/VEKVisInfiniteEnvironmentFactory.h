#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/system/VEKHostApi.h"

class VEKVisAmbiance;

// The environments that come with the host. A document names one in place of describing it.
class VEK_HOST_API VEKVisInfiniteEnvironmentFactory {
public:
    static constexpr std::string_view kAllCategories = "All";

    // The names in the category "Studio" or "Outdoor", or in all of them.
    static std::vector<std::string> GetPredefinedList(std::string_view category);

    static bool IsPredefined(std::string_view name);

private:
    friend class VEKVisAmbiance;

    // Gives the ambiance the parts of that environment, if there is one.
    static void Fill(std::string_view name, VEKVisAmbiance& ambiance);
};
