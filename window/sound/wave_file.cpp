// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV file of a tape's signal, written through a QSaveFile.
#include "sound/wave_file.h"

#include <QDir>
#include <QSaveFile>
#include <utility>

namespace telquinta {

QString SaveWave(const QString& fileName, std::size_t count, TTapeSound::ColumnReader column) {
    const auto failed = [&fileName](const QString& reason) {
        return QStringLiteral("Der Ton konnte nicht gespeichert werden:\n%1\n\n%2")
            .arg(QDir::toNativeSeparators(fileName), reason);
    };
    const auto bytes = BuildWave(TTapeSound(count, std::move(column)));
    if (!bytes) {
        return failed(
            QStringLiteral("Eine WAV-Datei fasst höchstens %1 Spalten.").arg(MaxWaveColumns));
    }
    QSaveFile file(fileName);
    bool written = file.open(QIODevice::WriteOnly);
    written = written &&
              file.write(reinterpret_cast<const char*>(bytes->data()),
                         static_cast<qint64>(bytes->size())) == static_cast<qint64>(bytes->size());
    written = written && file.commit();
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(reason);
    }
    return {};
}

} // namespace telquinta
