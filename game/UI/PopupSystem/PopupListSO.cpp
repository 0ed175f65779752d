/*
 * Turns the JSON list of template paths into loaded templates and an index from simple class name
 * to template. A template's class is found by creating the components named at its root and
 * testing which one is a popup. Loading is all or nothing: one bad entry throws and no list is
 * returned.
 */
#include "game/UI/PopupSystem/PopupListSO.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DataError.h"
#include "game/UI/PopupSystem/BasePopup.h"

namespace UI::PopupSystem {

std::shared_ptr<PopupListSO> PopupListSO::FromJson(const nlohmann::json& json, const std::string& file) {
    if (!json.is_object() || !json.contains("popups") || !json["popups"].is_array()) {
        throw Engine::DataError(fmt::format("file {}: needs a \"popups\" array of template paths", file));
    }
    auto list = std::make_shared<PopupListSO>();
    for (const auto& entry : json["popups"]) {
        if (!entry.is_string()) throw Engine::DataError(fmt::format("file {}: every popup is a template path", file));
        auto popup = Engine::Assets::LoadTemplate(entry.get<std::string>());
        // Checked at load time, so the index below has a class name for every template in the
        // list.
        if (PopupClassOf(*popup).empty()) {
            throw Engine::DataError(fmt::format("file {}: template {} has no popup at its root", file, popup->path));
        }
        list->popups.push_back(std::move(popup));
    }
    list->FillTypeToPopupsDictionary();
    return list;
}

std::shared_ptr<const Engine::Template> PopupListSO::GetPopup(std::string_view className) const {
    // The map's transparent comparison allows a search by string_view without building a string.
    const auto found = typeToPopups.find(className);
    return found == typeToPopups.end() ? nullptr : found->second;
}

void PopupListSO::FillTypeToPopupsDictionary() {
    typeToPopups.clear();
    for (const auto& popup : popups) {
        // Copied into a string because the view points into a temporary that is gone after this
        // statement. Names that differ only in their namespace share a key: "A.WinPopup" and
        // "B.WinPopup" both become "WinPopup".
        const std::string key(SimpleName(PopupClassOf(*popup)));
        if (typeToPopups.contains(key)) {
            Engine::Log::Error("Repeating types of popups in the popups collection. Type - {}", key);
            continue;
        }
        typeToPopups.emplace(key, popup);
    }
}

// The result is a view into the argument and must not outlive it; a name without a dot comes back
// whole.
std::string_view PopupListSO::SimpleName(std::string_view fullName) {
    const auto dot = fullName.rfind('.');
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

std::string PopupListSO::PopupClassOf(const Engine::Template& popup) {
    const auto& root = popup.root;
    if (!root.is_object() || !root.contains("components") || !root["components"].is_array()) return {};
    for (const auto& component : root["components"]) {
        if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) continue;
        const std::string type = component["type"].get<std::string>();
        // The instance serves only for the type test and is dropped after each pass. The first
        // component that derives from BasePopup decides the class.
        const auto made = Engine::ComponentRegistry::Create(type);
        if (made && dynamic_cast<BasePopup*>(made.get())) return type;
    }
    return {};
}

}  // namespace UI::PopupSystem
