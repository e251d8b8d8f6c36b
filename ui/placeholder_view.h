// Stands in for the sheet editor or the evaluation view until they exist: an empty page
// that returns to the selection on "&Hauptmenü" or on closing.
#pragma once

#include "ui/view.h"

#include <functional>

namespace veltrona {

class CPlaceholderView : public CView {
    Q_OBJECT
public:
    CPlaceholderView(ViewKind kind, std::function<void()> backToSelection, QWidget* parent = nullptr);

    bool OnCommand(int id) override;
    void OnHauptmenue() override;

private:
    ViewKind m_kind;
    std::function<void()> m_backToSelection;
};

} // namespace veltrona
