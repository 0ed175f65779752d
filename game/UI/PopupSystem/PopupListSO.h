#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Template.h"

namespace UI::PopupSystem {

// The data asset "PopupListSO": the templates of the popups that can be opened by class,
// indexed by the simple class name of the popup component at each template's root.
class PopupListSO {
public:
    // Reads the asset ({"popups": ["templates/ui/popups/PausePopup.json", ...]}) and indexes
    // it; DataError for a broken list or a template without a popup at its root.
    static std::shared_ptr<PopupListSO> FromJson(const nlohmann::json& json, const std::string& file);

    const std::vector<std::shared_ptr<const Engine::Template>>& Popups() const { return popups; }

    // The template registered for this simple class name ("WinPopup"), or nullptr.
    std::shared_ptr<const Engine::Template> GetPopup(std::string_view className) const;
    template <class T>
    std::shared_ptr<const Engine::Template> GetPopup() const {
        return GetPopup(SimpleName(T::ComponentName));
    }

    // Rebuilds the index from the list: the first template of each class wins, a repeat is
    // logged.
    void FillTypeToPopupsDictionary();

    // "WinPopup" for "UI.Popups.WinPopup".
    static std::string_view SimpleName(std::string_view fullName);
    // The full class name of the popup component at a template's root; empty for none.
    static std::string PopupClassOf(const Engine::Template& popup);

private:
    std::vector<std::shared_ptr<const Engine::Template>> popups;
    std::map<std::string, std::shared_ptr<const Engine::Template>, std::less<>> typeToPopups;
};

}  // namespace UI::PopupSystem
