/*
 * Defines the skill kinds; the enum, AllSkillTypes and the name list must be extended together, in
 * one order.
 */
#pragma once

#include "engine/scene/Fields.h"

namespace Core::Skills {

enum class SkillType {
    Airstrike = 0,
    Nuke = 1,
    Supernova = 2,
};

inline constexpr SkillType AllSkillTypes[] = {SkillType::Airstrike, SkillType::Nuke, SkillType::Supernova};

}  // namespace Core::Skills

SIEGEDROP_ENUM_NAMES(Core::Skills::SkillType, "Airstrike", "Nuke", "Supernova");
