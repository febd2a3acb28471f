/*
 * Turns one report of changes into calls on the window's actions. Each flag is tested on its own,
 * so a single report can set off several of them.
 */
#include "app/explorer_presenter.hpp"

namespace spiral {

ExplorerPresenter::ExplorerPresenter(Explorer& explorer, PresenterActions actions)
    : explorer_(explorer), actions_(std::move(actions)) {
    explorer_.subscribe([this](ChangeSet changes) { present(changes); });
}

// The subscribed lambda holds a bare `this`, so the subscription is cleared here; the explorer
// must outlive this object.
ExplorerPresenter::~ExplorerPresenter() { explorer_.subscribe(nullptr); }

void ExplorerPresenter::present(ChangeSet changes) const {
    // A render paints with the new colours itself.
    if (changes.has(Change::colouring) && !changes.has(Change::picture)) actions_.recolor();
    if (changes.has(Change::settings)) {
        actions_.saveSettings();
        actions_.updateAdvancedModeDot();
    }
    if (changes.has(Change::switches)) actions_.refreshControls();
    if (changes.has(Change::picture)) actions_.render();
}

}  // namespace spiral
