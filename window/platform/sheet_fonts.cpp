// SPDX-License-Identifier: GPL-3.0-or-later
// Font rules read from the "fontSheet" properties, kept for the widget that holds them, and
// applied to each widget as it is polished.
#include "platform/sheet_fonts.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>
#include <QWidget>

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

// Reads "Selectors { font: [italic] [bold] <n>px "Family"; }" rules; false where the sheet holds
// anything else.
bool ReadRules(const QString& sheet, QList<TFontRule>& rules) {
    static const QRegularExpression rule(QStringLiteral(
        R"re(\s*([^{}]+?)\s*\{\s*font\s*:\s*((?:(?:italic|bold)\s+)*)(\d+)px\s+"([^"]+)"\s*;?\s*\}\s*)re"));
    static const QRegularExpression selector(
        QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_-]*)(?:#([A-Za-z_][A-Za-z0-9_]*))?$)"));
    qsizetype at = 0;
    while (at < sheet.size()) {
        const QRegularExpressionMatch match =
            rule.match(sheet, at, QRegularExpression::NormalMatch,
                       QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch()) {
            return sheet.mid(at).trimmed().isEmpty();
        }
        TFontRule read;
        for (const QString& part : match.captured(1).split(u',')) {
            const QRegularExpressionMatch name = selector.match(part.trimmed());
            if (!name.hasMatch()) {
                return false;
            }
            read.Selectors.append(
                {name.captured(1).replace(QStringLiteral("--"), QStringLiteral("::")).toLatin1(),
                 name.captured(2)});
        }
        const QString styles = match.captured(2);
        // The shorthand sets every part: what it leaves out is normal.
        read.Font.setFamilies({match.captured(4)});
        read.Font.setPixelSize(match.captured(3).toInt());
        read.Font.setWeight(styles.contains(u"bold") ? QFont::Bold : QFont::Normal);
        read.Font.setItalic(styles.contains(u"italic"));
        rules.append(read);
        at = match.capturedEnd(0);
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
