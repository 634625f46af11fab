// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV file of a tape's signal, written through a QSaveFile.
#include "sound/wave_file.h"

#include <QDir>
#include <QSaveFile>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace telquinta {

QString SaveWave(const QString& fileName, std::size_t count, TTapeSound::ColumnReader column) {
    const auto failed = [&fileName](const QString& reason) {
        return QStringLiteral("Der Ton konnte nicht gespeichert werden:\n%1\n\n%2")
            .arg(QDir::toNativeSeparators(fileName), reason);
    };
    if (count > MaxWaveColumns) {
        return failed(
            QStringLiteral("Eine WAV-Datei fasst höchstens %1 Spalten.").arg(MaxWaveColumns));
    }
    TTapeSound sound(count, std::move(column));
    std::optional<std::vector<std::uint8_t>> bytes = BuildWaveHeader(sound.SampleCount());
    QSaveFile file(fileName);
    bool written = file.open(QIODevice::WriteOnly);
    // The header, then chunk by chunk: a long tape needs no more memory than a short one.
    std::array<std::int16_t, 8192> chunk{};
    while (written) {
        written =
            file.write(reinterpret_cast<const char*>(bytes->data()),
                       static_cast<qint64>(bytes->size())) == static_cast<qint64>(bytes->size());
        const std::size_t samples = sound.Read(chunk);
        if (samples == 0) {
            break;
        }
        bytes->clear();
        AppendWaveSamples(std::span(chunk.data(), samples), *bytes);
    }
    written = written && file.commit();
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(reason);
    }
    return {};
}

} // namespace telquinta
