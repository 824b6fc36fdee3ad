#include "vcl/qt/Accessible.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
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

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
const char* const AnnouncerName = "accessibleAnnouncer";
#endif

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
    if (ClassName == QLatin1String("VCL::TProgressBar"))
        return new TAccessibleProgressBar(widget);
    if (ClassName == QLatin1String("VCL::TImageView"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (ClassName == QLatin1String("VCL::TAnimate"))
        return new QAccessibleWidget(widget, QAccessible::Animation);
    // A scroll box that holds a picture takes the focus for it: to a screen reader it is the picture.
    if (auto* box = qobject_cast<QScrollArea*>(widget); box != nullptr && qobject_cast<TImageView*>(box->widget()))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (widget->objectName() == QLatin1String(AnnouncerName))
        return new QAccessibleWidget(widget, QAccessible::Notification);
#endif
    return nullptr;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Before Qt 6.8 there is no announcement. Orca ignores a change of name on a label that is not
// focused, but speaks a notification as it comes into view: an unseen notification named with the
// words is shown again for each of them.
QWidget* Announcer(QWidget* Window)
{
    if (auto* announcer =
            Window->findChild<QWidget*>(QLatin1String(AnnouncerName), Qt::FindDirectChildrenOnly))
        return announcer;
    auto* announcer = new QWidget(Window);
    announcer->setObjectName(QLatin1String(AnnouncerName));
    announcer->setGeometry(0, 0, 1, 1);
    announcer->setFocusPolicy(Qt::NoFocus);
    announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
    announcer->lower();
    return announcer;
}
#endif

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
#else
    QWidget* announcer = Announcer(Window);
    announcer->hide();
    announcer->setAccessibleName(Text);
    announcer->show();
#endif
}

} // namespace VCL
