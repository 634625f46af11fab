// SPDX-License-Identifier: GPL-3.0-or-later
// Font rules read from the "fontSheet" properties, kept for the widget that holds them, and
// applied to each widget as it is polished.
#include "platform/sheet_fonts.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace telquinta {

namespace {

constexpr const char* FontSheetProperty = "fontSheet";

struct TSelector {
    QByteArray ClassName;
    QString ObjectName; // empty: any
};

struct TFontRule {
    QList<TSelector> Selectors;
    QFont Font;
};

// Reads the sheet's text from left to right; read by hand, as a regular expression would bring its
// compiler's pages and memory into the start.
class TSheetReader {
public:
    explicit TSheetReader(const QString& text) : Text_(text) {}

    bool AtEnd() {
        SkipSpace();
        return At_ == Text_.size();
    }

    // Takes the text (after spaces) if it comes next.
    bool Take(QStringView word) {
        SkipSpace();
        if (!QStringView(Text_).mid(At_).startsWith(word)) {
            return false;
        }
        At_ += word.size();
        return true;
    }

    // A name of letters, digits, '_' and '-' (not first), as class and object names are written.
    QString Name() {
        SkipSpace();
        const qsizetype start = At_;
        while (At_ < Text_.size() &&
               (Text_[At_].isLetter() || Text_[At_] == u'_' ||
                (At_ > start && (Text_[At_].isDigit() || Text_[At_] == u'-')))) {
            ++At_;
        }
        return Text_.mid(start, At_ - start);
    }

    int Number() {
        SkipSpace();
        int value = 0;
        while (At_ < Text_.size() && Text_[At_].isDigit() && value < 10000) {
            value = value * 10 + Text_[At_++].digitValue();
        }
        return value;
    }

    // The text up to the next '"', which it takes too; empty where there is none.
    QString UpToQuote() {
        const qsizetype end = Text_.indexOf(u'"', At_);
        if (end < 0) {
            return {};
        }
        const QString quoted = Text_.mid(At_, end - At_);
        At_ = end + 1;
        return quoted;
    }

private:
    void SkipSpace() {
        while (At_ < Text_.size() && Text_[At_].isSpace()) {
            ++At_;
        }
    }

    const QString& Text_;
    qsizetype At_ = 0;
};

// The family a rule's font asks for, of those installed: a family the desktop lacks is asked for by
// its substitute, where the desktop has that. The text looks the same (Qt takes the substitute for
// it too), but for a lacking family Qt first asks fontconfig for its whole fallback list and drops
// it, and for a font of two families it asks for the list of fallbacks at once instead of on the
// first character the font lacks: a twelfth of the main window's start for its three families.
QString FamilyFor(const QString& family, const QStringList& installed) {
    if (installed.contains(family, Qt::CaseInsensitive)) {
        return family;
    }
    for (const QString& substitute : QFont::substitutes(family)) {
        const auto found =
            std::find_if(installed.begin(), installed.end(), [&substitute](const QString& name) {
                return name.compare(substitute, Qt::CaseInsensitive) == 0;
            });
        if (found != installed.end()) {
            return *found; // as the desktop spells it
        }
    }
    return family;
}

// Reads "Selectors { font: [italic] [bold] <n>px "Family"; }" rules; false where the sheet holds
// anything else.
bool ReadRules(const QString& sheet, QList<TFontRule>& rules) {
    const QStringList installed = QFontDatabase::families();
    TSheetReader reader(sheet);
    while (!reader.AtEnd()) {
        TFontRule read;
        do {
            TSelector selector;
            selector.ClassName =
                reader.Name().replace(QStringLiteral("--"), QStringLiteral("::")).toLatin1();
            if (selector.ClassName.isEmpty()) {
                return false;
            }
            if (reader.Take(u"#") && (selector.ObjectName = reader.Name()).isEmpty()) {
                return false;
            }
            read.Selectors.append(selector);
        } while (reader.Take(u","));
        if (!reader.Take(u"{") || !reader.Take(u"font") || !reader.Take(u":")) {
            return false;
        }
        // The shorthand sets every part: what it leaves out is normal.
        bool bold = false;
        bool italic = false;
        for (;;) {
            if (reader.Take(u"bold")) {
                bold = true;
            } else if (reader.Take(u"italic")) {
                italic = true;
            } else {
                break;
            }
        }
        const int size = reader.Number();
        if (size <= 0 || !reader.Take(u"px") || !reader.Take(u"\"")) {
            return false;
        }
        const QString family = reader.UpToQuote();
        reader.Take(u";");
        if (family.isEmpty() || !reader.Take(u"}")) {
            return false;
        }
        read.Font.setFamilies({FamilyFor(family, installed)});
        read.Font.setPixelSize(size);
        read.Font.setWeight(bold ? QFont::Bold : QFont::Normal);
        read.Font.setItalic(italic);
        rules.append(read);
    }
    return true;
}

bool Selects(const TSelector& selector, const QWidget& widget) {
    return widget.inherits(selector.ClassName.constData()) &&
           (selector.ObjectName.isEmpty() || widget.objectName() == selector.ObjectName);
}

// The rules of each holder met so far, read once; none where its text is not one of font rules.
QHash<const QWidget*, QList<TFontRule>>& Holders() {
    static QHash<const QWidget*, QList<TFontRule>> holders;
    return holders;
}

const QList<TFontRule>* RulesOf(const QWidget& holder) {
    const QVariant sheet = holder.property(FontSheetProperty);
    if (!sheet.isValid()) {
        return nullptr;
    }
    auto found = Holders().find(&holder);
    if (found == Holders().end()) {
        QList<TFontRule> rules;
        if (!ReadRules(sheet.toString(), rules)) {
            qWarning("The fontSheet of %s holds more than font rules; it is ignored.",
                     qPrintable(holder.objectName()));
            rules.clear();
        }
        found = Holders().insert(&holder, rules);
        const QWidget* key = &holder;
        QObject::connect(&holder, &QObject::destroyed, [key] { Holders().remove(key); });
    }
    return &*found;
}

// Gives each widget its font as it is polished, before it is first shown and before the style's
// polish, as a style sheet would: the font of the nearest holder whose rule selects it (its own,
// then its parents' up to its window and beyond), within a holder the last rule that does.
class TFontSheetFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Polish || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        bool inScope = false;
        for (const QWidget* holder = widget; holder != nullptr; holder = holder->parentWidget()) {
            const QList<TFontRule>* rules = RulesOf(*holder);
            if (rules == nullptr) {
                continue;
            }
            inScope = true;
            for (auto rule = rules->crbegin(); rule != rules->crend(); ++rule) {
                for (const TSelector& selector : rule->Selectors) {
                    if (Selects(selector, *widget)) {
                        widget->setFont(rule->Font);
                        return false;
                    }
                }
            }
        }
        // As with a style sheet, a widget that no rule selects does not take its parent's font
        // from the rules: it keeps the application's.
        if (inScope) {
            QFont own = QApplication::font(widget);
            own.setResolveMask(QFont::AllPropertiesResolved);
            widget->setFont(own);
        }
        return false;
    }
};

} // namespace

bool ReadFontSheet(const QString& sheet) {
    QList<TFontRule> rules;
    return ReadRules(sheet, rules) && !rules.isEmpty();
}

void InstallFontSheets(QApplication& app) {
    static TFontSheetFilter* filter = nullptr;
    if (filter == nullptr) {
        filter = new TFontSheetFilter(&app);
        app.installEventFilter(filter);
    }
}

} // namespace telquinta
