#pragma once
// What the window does for the changes the explorer reports, in one place and in one
// order: the stored picture is recoloured (unless a render follows, which paints anew),
// the settings are saved and the advanced-mode dot follows, the switches and statuses
// show the state, and last the render starts. It subscribes to the explorer once, when made, for as long as it lives.
#include <functional>

#include "explorer/explorer.hpp"

namespace spiral {

// The window's side of each change.
struct PresenterActions {
    std::function<void()> recolor;
    std::function<void()> saveSettings;
    std::function<void()> updateAdvancedModeDot;
    std::function<void()> refreshControls;
    std::function<void()> render;
};

class ExplorerPresenter {
public:
    ExplorerPresenter(Explorer& explorer, PresenterActions actions);
    ~ExplorerPresenter();
    ExplorerPresenter(const ExplorerPresenter&) = delete;
    ExplorerPresenter& operator=(const ExplorerPresenter&) = delete;

    void present(ChangeSet changes) const;

private:
    Explorer& explorer_;
    PresenterActions actions_;
};

}  // namespace spiral
