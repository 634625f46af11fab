// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window's file dialogs open: first in the user's standard folder for the kind of file
// (pictures, music, documents), then where the user last chose a file of that kind.
#pragma once

#include <QStandardPaths>
#include <QString>

namespace telquinta {

// The user's standard folder for the kind of file where it exists, otherwise the home folder:
// never the folder the program was started from, where a dialog falls back to for a folder that
// is missing.
QString StandardFolder(QStandardPaths::StandardLocation kind);

// The folder of one kind of file dialog in one window.
class TDialogFolder {
public:
    explicit TDialogFolder(QStandardPaths::StandardLocation kind) : Kind_(kind) {}

    // The folder to open in: the last one chosen while it exists, otherwise the standard one.
    QString Path() const;
    // The file name in that folder, as the dialog suggests it.
    QString Suggest(const QString& fileName) const;
    // The user chose this file: the next dialog opens in its folder.
    void Chosen(const QString& filePath);

private:
    QStandardPaths::StandardLocation Kind_;
    QString Last_;
};

} // namespace telquinta
