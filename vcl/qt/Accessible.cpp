/*
 * Tells assistive technology what the custom widgets are and gives messages a label to speak
 * through. Once the factory is installed, Qt calls it with a class name and an object, and it
 * answers with an interface of a fitting role, or null for objects it does not know. The progress
 * bar's interface reads value and range from the live widget at each query, so it holds no state
 * to keep in step.
 */
#include "vcl/qt/Accessible.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLabel>
#include <QScrollArea>
#include <QtGlobal>

#include "vcl/qt/Animate.h"
#include "vcl/qt/ImageView.h"
#include "vcl/qt/ProgressBar.h"

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif

namespace VCL {

namespace {

class TAccessibleProgressBar : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TAccessibleProgressBar(QWidget* Widget) : QAccessibleWidget(Widget, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        // Qt reaches the value methods only through this cast. It must be a static_cast to the
        // second base, whose address inside the object differs from that of the first.
        if (Type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(Type);
    }
    QString text(QAccessible::Text Text) const override
    {
        if (Text == QAccessible::Value)
            return QString::number(Bar()->value());
        return QAccessibleWidget::text(Text);
    }
    QVariant currentValue() const override { return Bar()->value(); }
    // The program alone moves the bar.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return Bar()->maximum(); }
    QVariant minimumValue() const override { return Bar()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    // The cast is unchecked; it holds because Factory creates this interface only under the
    // progress bar's class name.
    TProgressBar* Bar() const { return static_cast<TProgressBar*>(widget()); }
};

QAccessibleInterface* Factory(const QString& ClassName, QObject* Object)
{
    auto* widget = qobject_cast<QWidget*>(Object);
    if (widget == nullptr)
        return nullptr;
    // When the answer is null, Qt asks again with the name of the base class, so a class derived
    // from one of these still finds its role.
    if (ClassName == QLatin1String("VCL::TProgressBar"))
        return new TAccessibleProgressBar(widget);
    if (ClassName == QLatin1String("VCL::TImageView"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (ClassName == QLatin1String("VCL::TAnimate"))
        return new QAccessibleWidget(widget, QAccessible::Animation);
    // A scroll box that holds a picture takes the focus for it: to a screen reader it is the picture.
    if (auto* box = qobject_cast<QScrollArea*>(widget); box != nullptr && qobject_cast<TImageView*>(box->widget()))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    return nullptr;
}

// Before Qt 6.8 there is no announcement: a status line that is never seen changes its name,
// which a screen reader hears as a change of the window's status.
QLabel* StatusLine(QWidget* Window)
{
    static const char* const name = "accessibleStatus";
    // The object name is the key for reuse, and the search stops at direct children so that a
    // nested widget's line is not taken for this window's.
    if (auto* line = Window->findChild<QLabel*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
        return line;
    auto* line = new QLabel(Window);
    line->setObjectName(QLatin1String(name));
    line->setGeometry(0, 0, 1, 1);
    line->setFocusPolicy(Qt::NoFocus);
    line->lower();
    line->show();
    return line;
}

} // namespace

void InstallAccessibility()
{
    // The static's initialiser runs on the first call only, so later calls do not register the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

void Announce(QWidget* Window, const QString& Text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(Window, Text);
    QAccessible::updateAccessibility(&event);
#endif
    QLabel* line = StatusLine(Window);
    line->setAccessibleName(Text);
    line->setText(QString());
}

} // namespace VCL
