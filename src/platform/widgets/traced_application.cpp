#include "platform/widgets/traced_application.h"

TraceOwner* OwnerOf(QObject* object) {
    for (; object; object = object->parent())
        if (auto* owner = dynamic_cast<TraceOwner*>(object)) return owner;
    return nullptr;
}

bool TracedApplication::notify(QObject* receiver, QEvent* event) {
    // Not traced itself: it runs for every event, and the trace lists the
    // program's procedures.
    TraceOwner* owner = OwnerOf(receiver);
    if (!owner) return QApplication::notify(receiver, event);
    const TraceScope traced(owner->OwnTrace());
    return QApplication::notify(receiver, event);
}
