/*
 * Keeps one table of predefined environments, each pairing a name and a category with a function
 * that sets a background, a ground and one light that casts shadows. Listing, the name test and
 * filling all read this table, so a new row makes an environment known to all three. Filling
 * replaces the kinds of background and ground but appends its light, so filling the same ambiance
 * twice would leave it with two lights.
 */
#include "host/scene/VEKVisInfiniteEnvironmentFactory.h"

#include "host/scene/VEKVisAmbiance.h"

namespace {

using Background = VEKVisAmbiance::Background;
using Ground = VEKVisAmbiance::Ground;

void AddKeyLight(VEKVisAmbiance& ambiance, const VEKVisColorf& color, float intensity) {
    VEKVisAmbiance::Light light;
    light.m_Color = color;
    light.m_Intensity = intensity;
    light.m_CastShadows = true;
    // A unit vector, as 0.36 + 0.64 = 1. The light shines towards positive Y and down the Z axis.
    light.SetDirection({0, 0.6f, -0.8f});
    ambiance.AddLight(light);
}

void FillWhiteStudio(VEKVisAmbiance& ambiance) {
    // The color converts to Background::Kind, which selects the overload that sets the kind and
    // leaves the shared intensity alone.
    ambiance.SetBackground(Background::Color{{1, 1, 1, 1}});
    // Fields that are not named keep their defaults, so this ground has a reflectivity of 0.
    ambiance.SetGround(Ground::Transparent{.m_ShadowIntensity = 0.5f});
    AddKeyLight(ambiance, {1, 1, 1, 1}, 1);
}

void FillDarkStudio(VEKVisAmbiance& ambiance) {
    ambiance.SetBackground(Background::Gradient{{{{0.2f, 0.2f, 0.2f, 1}, {0, 0, 0, 1}}}});
    ambiance.SetGround(Ground::Transparent{.m_Reflectivity = 0.4f, .m_Glossiness = 0.9f});
    AddKeyLight(ambiance, {1, 1, 1, 1}, 2);
}

void FillDaylight(VEKVisAmbiance& ambiance) {
    ambiance.SetBackground(Background::GradientWithHorizon{
        {{{0.2f, 0.4f, 0.9f, 1}, {0.8f, 0.9f, 1, 1}, {0.5f, 0.5f, 0.4f, 1}, {0.3f, 0.3f, 0.2f, 1}}}});
    ambiance.SetGround(Ground::Transparent{});
    AddKeyLight(ambiance, {1, 0.96f, 0.9f, 1}, 3);
}

struct Environment {
    std::string_view m_Name, m_Category;
    void (*m_pFill)(VEKVisAmbiance&);
};

constexpr Environment kEnvironments[] = {{"WhiteStudio", "Studio", FillWhiteStudio},
                                         {"DarkStudio", "Studio", FillDarkStudio},
                                         {"Daylight", "Outdoor", FillDaylight}};

const Environment* Find(std::string_view name) {
    for (const Environment& environment : kEnvironments) {
        if (environment.m_Name == name) return &environment;
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> VEKVisInfiniteEnvironmentFactory::GetPredefinedList(std::string_view category) {
    std::vector<std::string> names;
    for (const Environment& environment : kEnvironments) {
        // The comparison is exact, so "studio" matches nothing and gives an empty list.
        if (category == kAllCategories || category == environment.m_Category) {
            names.emplace_back(environment.m_Name);
        }
    }
    return names;
}

bool VEKVisInfiniteEnvironmentFactory::IsPredefined(std::string_view name) {
    return Find(name) != nullptr;
}

void VEKVisInfiniteEnvironmentFactory::Fill(std::string_view name, VEKVisAmbiance& ambiance) {
    if (const Environment* environment = Find(name)) environment->m_pFill(ambiance);
}
