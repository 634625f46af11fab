// SPDX-License-Identifier: GPL-3.0-or-later
// The label: a caption that sizes the label to fit it, growing wider or taller as the caption
// needs and keeping its top-left corner, and that names the control the label describes.
#pragma once

#include <QLabel>
#include <QSize>
#include <QString>

class QEvent;
class QWidget;

namespace telquinta {

class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);

    // Sets the caption; the label grows to fit it, and the control the label describes (its
    // buddy) takes it as its accessible name. QLabel::setText, which does neither, is left to
    // the form's set-up, which names and sizes all labels once they are made.
    void SetCaption(const QString& caption);

protected:
    // The font, and so the size a caption needs, is known once the label is polished.
    bool event(QEvent* event) override;
};

// Lets every label inside root grow to fit the caption it has, where the desktop's fonts are
// wider than those the window was laid out with.
void FitLabels(QWidget& root);

// The label's size hint, found with one text layout where the label shows a line of plain text
// (QLabel's own finds it three times over, for its minimum size too); a label of any other kind
// asks QLabel.
QSize CaptionSize(const QLabel& label);

} // namespace telquinta
