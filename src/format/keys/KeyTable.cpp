/*
 * Turns the names of attribute and material kinds into their codes, giving an empty optional for a
 * name that is not known.
 */
#include "format/keys/KeyTable.h"

#include "host/material/VisMaterialStrings.h"

namespace Vis4QVRKeys {

std::optional<AttributeKind> ParseAttributeKind(std::string_view text) {
    const std::optional<AttributeKind> kind = FromText(kAttributeKinds, text);
    return kind ? kind : FromText(kAttributeKindAliases, text);
}

std::optional<MaterialKind> ParseMaterialKind(std::string_view text) {
    if (text == VisMaterialStrings::g_KWPBR19) return MaterialKind::eKWPBR19;
    // Two names share this kind, so the kind alone no longer tells which one was read.
    if (text == VisMaterialStrings::g_TarnPBR) return MaterialKind::eKWPBR19;
    if (text == VisMaterialStrings::g_KWPBR21) return MaterialKind::eKWPBR21;
    return FromText(kMaterialKinds, text);
}

}  // namespace Vis4QVRKeys
