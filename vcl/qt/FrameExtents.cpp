#include "vcl/qt/FrameExtents.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <QAbstractNativeEventFilter>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <xcb/xcb.h>
#endif

namespace VCL {

#if QT_CONFIG(xcb)

namespace {

// A side wider than this is no frame but a broken property.
constexpr uint32_t MaxExtent = 1024;
// Atoms read from _NET_SUPPORTED at most; window managers list a few hundred.
constexpr uint32_t MaxSupportedAtoms = 4096;
// States a window is in at most; EWMH names a dozen.
constexpr uint32_t MaxStateAtoms = 64;
constexpr int AnswerPollMs = 2;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

} // namespace

// The window's side of the desktop conventions: the atoms, the window and its root, and a filter
// that sees every event Qt reads from the connection.
class TFrameExtents::X11 final : public QAbstractNativeEventFilter {
public:
    X11(TFrameExtents& Owner, xcb_connection_t* Connection, xcb_window_t Window)
        : owner_(Owner), c_(Connection), window_(Window)
    {
        frameExtents_ = Intern("_NET_FRAME_EXTENTS");
        requestFrameExtents_ = Intern("_NET_REQUEST_FRAME_EXTENTS");
        supported_ = Intern("_NET_SUPPORTED");
        supportingWmCheck_ = Intern("_NET_SUPPORTING_WM_CHECK");
        wmState_ = Intern("_NET_WM_STATE");
        managerSizes_[0] = Intern("_NET_WM_STATE_MAXIMIZED_VERT");
        managerSizes_[1] = Intern("_NET_WM_STATE_MAXIMIZED_HORZ");
        managerSizes_[2] = Intern("_NET_WM_STATE_FULLSCREEN");
        if (Reply<xcb_get_geometry_reply_t> geometry{
                xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window_), nullptr), &std::free})
            root_ = geometry->root;
        WatchProperties();
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~X11() override
    {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }
    X11(const X11&) = delete;
    X11& operator=(const X11&) = delete;

    // A window manager that lists _NET_REQUEST_FRAME_EXTENTS answers it at once; one that does
    // not is never waited for. The check window must name itself, or it is a dead manager's.
    bool ManagerAnswersRequests() const
    {
        const std::optional<xcb_window_t> check = WindowProperty(root_, supportingWmCheck_);
        if (!check || WindowProperty(*check, supportingWmCheck_) != check)
            return false;
        const Reply<xcb_get_property_reply_t> list =
            Property(root_, supported_, XCB_ATOM_ATOM, MaxSupportedAtoms);
        if (!list || list->format != 32)
            return false;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
        const int count = xcb_get_property_value_length(list.get()) / 4;
        return std::find(atoms, atoms + count, requestFrameExtents_) != atoms + count;
    }

    void SendRequest() const
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window_;
        event.type = requestFrameExtents_;
        xcb_send_event(c_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(c_);
    }

    // _NET_FRAME_EXTENTS holds left, right, top and bottom, in this order.
    std::optional<QMargins> Read() const
    {
        const Reply<xcb_get_property_reply_t> reply = Property(window_, frameExtents_, XCB_ATOM_CARDINAL, 4);
        if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || reply->bytes_after != 0 ||
            xcb_get_property_value_length(reply.get()) != 4 * 4)
            return std::nullopt;
        const auto* side = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        if (std::any_of(side, side + 4, [](uint32_t extent) { return extent > MaxExtent; }))
            return std::nullopt;
        return QMargins(int(side[0]), int(side[2]), int(side[1]), int(side[3]));
    }

    bool SizedByManager() const
    {
        const Reply<xcb_get_property_reply_t> list =
            Property(window_, wmState_, XCB_ATOM_ATOM, MaxStateAtoms);
        if (!list || list->type != XCB_ATOM_ATOM || list->format != 32)
            return false;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
        const int count = xcb_get_property_value_length(list.get()) / 4;
        return std::find_first_of(atoms, atoms + count, std::begin(managerSizes_), std::end(managerSizes_)) !=
               atoms + count;
    }

    // Runs on the thread that handles Qt's events; the property is read once those events are done.
    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override
    {
        if (Type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(Message);
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->window == window_ && (notify->atom == frameExtents_ || notify->atom == wmState_))
            QMetaObject::invokeMethod(
                &owner_, [owner = &owner_] { owner->Refresh(); }, Qt::QueuedConnection);
        return false;
    }

private:
    xcb_atom_t Intern(const char* Name) const
    {
        const Reply<xcb_intern_atom_reply_t> reply{
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(Name)), Name), nullptr),
            &std::free};
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // A missing window gives no reply and an error that is dropped here, not one Qt reports.
    Reply<xcb_get_property_reply_t> Property(xcb_window_t Window, xcb_atom_t Atom, xcb_atom_t Type,
                                             uint32_t Length) const
    {
        xcb_generic_error_t* error = nullptr;
        Reply<xcb_get_property_reply_t> reply{
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, Window, Atom, Type, 0, Length), &error),
            &std::free};
        std::free(error);
        return reply;
    }

    std::optional<xcb_window_t> WindowProperty(xcb_window_t Window, xcb_atom_t Atom) const
    {
        const Reply<xcb_get_property_reply_t> reply = Property(Window, Atom, XCB_ATOM_WINDOW, 1);
        if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
            xcb_get_property_value_length(reply.get()) != 4)
            return std::nullopt;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    }

    // Qt selects property changes on its windows today; the frame must not depend on that.
    void WatchProperties() const
    {
        const Reply<xcb_get_window_attributes_reply_t> attributes{
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window_), nullptr), &std::free};
        if (!attributes || (attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE) != 0)
            return;
        const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, window_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c_);
    }

    TFrameExtents& owner_;
    xcb_connection_t* c_;
    xcb_window_t window_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t frameExtents_ = XCB_ATOM_NONE;
    xcb_atom_t requestFrameExtents_ = XCB_ATOM_NONE;
    xcb_atom_t supported_ = XCB_ATOM_NONE;
    xcb_atom_t supportingWmCheck_ = XCB_ATOM_NONE;
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
    xcb_atom_t managerSizes_[3] = {};
};

#else

class TFrameExtents::X11 {};

#endif

TFrameExtents::TFrameExtents(QWidget* Window) : QObject(Window) {}

TFrameExtents::~TFrameExtents() = default;

void TFrameExtents::Request()
{
#if QT_CONFIG(xcb)
    if (x11_ == nullptr) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        auto* window = static_cast<QWidget*>(parent());
        if (x11 == nullptr || x11->connection() == nullptr || window == nullptr)
            return;
        x11_ = std::make_unique<X11>(*this, x11->connection(), static_cast<xcb_window_t>(window->winId()));
    }
    // The answer is a property change that Qt's event thread reads, so the property itself is
    // polled here: the window must not be mapped before its frame is known.
    if (x11_->ManagerAnswersRequests()) {
        x11_->SendRequest();
        const QDeadlineTimer deadline(AnswerWaitMs);
        while (!x11_->Read() && !deadline.hasExpired())
            QThread::msleep(AnswerPollMs);
    }
    Refresh();
#endif
}

void TFrameExtents::Refresh()
{
    QMargins margins;
    bool sizedByManager = false;
#if QT_CONFIG(xcb)
    if (x11_ != nullptr) {
        margins = x11_->Read().value_or(QMargins());
        sizedByManager = x11_->SizedByManager();
    }
#endif
    if (margins == margins_ && sizedByManager == sizedByManager_)
        return;
    margins_ = margins;
    sizedByManager_ = sizedByManager;
    emit Changed();
}

} // namespace VCL
