#pragma once

#include <fmt/format.h>

#include "engine/io/NrbfError.h"
#include "engine/io/Object.h"
#include "engine/io/SaveGraphCatalog.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/SaveLoad/ISaveable.h"
#include "game/SaveLoad/SaveRecord.h"

namespace SaveLoadTesting {

// A second saveable beside the money on one object, for the entity's own tests: saves a
// position in a catalogue of two entries and fails its restore on a position outside it.
class FakeRoster : public Engine::Component, public SaveLoad::ISaveable {
    SIEGEDROP_COMPONENT("Tests.FakeRoster")

public:
    static constexpr int CatalogueSize = 2;
    int skillIndex = 0;
    int restores = 0;

    Engine::Nrbf::Value CaptureBoxedState() const override {
        auto record = SaveLoad::SaveRecord::Make(Engine::Nrbf::SaveClassNames::CurrentUnitSkillSelectionSaveData);
        record->set("skillPrefabIndex", skillIndex);
        return record;
    }

    void RestoreBoxedState(const Engine::Nrbf::Value& state) override {
        using Engine::Nrbf::SaveClassNames::CurrentUnitSkillSelectionSaveData;
        const int index =
            SaveLoad::SaveRecord::Expect(state, CurrentUnitSkillSelectionSaveData).getInt32("skillPrefabIndex");
        if (index < 0 || index >= CatalogueSize) {
            throw Engine::Nrbf::NrbfError(fmt::format("skill index {} is outside the catalogue", index));
        }
        skillIndex = index;
        ++restores;
    }
};

}  // namespace SaveLoadTesting
