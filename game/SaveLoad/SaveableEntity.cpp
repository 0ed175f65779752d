/*
 * Turns the saveable components of one scene object into a dictionary keyed by type name, and
 * hands such a dictionary back to them. Capture, restore and the list of names share one walk over
 * the object's components, so they agree on which components count and in which order. A restore
 * fills its report as it goes, so the caller can still read how far it came after an exception.
 */
#include "game/SaveLoad/SaveableEntity.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "engine/io/NrbfError.h"
#include "engine/scene/SceneObject.h"
#include "game/SaveLoad/ISaveable.h"

namespace SaveLoad {

SIEGEDROP_REGISTER_COMPONENT(SaveableEntity);

namespace {

template <class F>
void ForEachSaveable(const Engine::SceneObject& object, F&& visit) {
    for (const auto& component : object.Components()) {
        if (auto* saveable = dynamic_cast<ISaveable*>(component.get())) visit(*component, *saveable);
    }
}

}  // namespace

std::string SaveableEntity::NewId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string result;
    // The dash goes before every group but the first: 32 digits and 4 dashes make 36 characters.
    for (int group : {8, 4, 4, 4, 12}) {
        if (!result.empty()) result += '-';
        for (int i = 0; i < group; ++i) result += "0123456789abcdef"[digit(device)];
    }
    return result;
}

void SaveableEntity::GenerateId() {
    id = NewId();
}

std::vector<std::string> SaveableEntity::SaveableNames() const {
    std::vector<std::string> names;
    ForEachSaveable(Object(), [&](const Engine::Component& component, const ISaveable&) {
        names.emplace_back(component.TypeName());
    });
    return names;
}

Engine::Nrbf::DictionaryPtr SaveableEntity::CaptureState() const {
    auto state = std::make_shared<Engine::Nrbf::Dictionary>();
    ForEachSaveable(Object(), [&](const Engine::Component& component, const ISaveable& saveable) {
        state->set(std::string(component.TypeName()), saveable.CaptureBoxedState());
    });
    return state;
}

void SaveableEntity::RestoreState(const Engine::Nrbf::Value& state) {
    RestoreReport ignored;
    RestoreState(state, ignored);
}

void SaveableEntity::RestoreState(const Engine::Nrbf::Value& state, RestoreReport& report) {
    if (state.kind() != Engine::Nrbf::ValueKind::Dictionary) {
        throw Engine::Nrbf::NrbfError(
            fmt::format("the state of entity {} is {}, not a dictionary", id, Engine::Nrbf::kindName(state.kind())));
    }
    const Engine::Nrbf::Dictionary& entries = state.asDictionary();
    const std::vector<std::string> names = SaveableNames();
    // Keys without a component are reported before anything is restored, so they are listed even
    // when a restore below throws. With A and B in the file and B and C on the object, A is
    // unknown, B is restored and C is not in the file.
    for (const auto& entry : entries.entries()) {
        if (std::find(names.begin(), names.end(), entry.first) == names.end()) {
            report.unknownKeys.push_back(fmt::format("{} in entity {}", entry.first, id));
        }
    }
    ForEachSaveable(Object(), [&](const Engine::Component& component, ISaveable& saveable) {
        const Engine::Nrbf::Value* saved = entries.find(component.TypeName());
        if (!saved) {
            report.notInFile.emplace_back(component.TypeName());
            return;
        }
        try {
            saveable.RestoreBoxedState(*saved);
        } catch (const std::exception& e) {
            // Adds which component of which entity failed. Components restored before it keep
            // their new state, and the failing one is not listed as restored.
            throw Engine::Nrbf::NrbfError(fmt::format("{} of entity {}: {}", component.TypeName(), id, e.what()));
        }
        report.restored.emplace_back(component.TypeName());
    });
}

}  // namespace SaveLoad
