/*
 * Keeps a set of every live ISubclass so that exists() can tell whether a pointer still names one.
 * The destructor detaches the client from every window before it leaves the set.
 */
#include "controls/isubclass.h"

#include "controls/msubclass.h"

#include <unordered_set>

namespace
{

std::unordered_set<const ISubclass*>& liveClients()
{
    static std::unordered_set<const ISubclass*> clients;
    return clients;
}

} // namespace

ISubclass::ISubclass()
{
    liveClients().insert(this);
}

ISubclass::~ISubclass()
{
    // Detaching comes first, while the object is still listed as alive.
    MSubclass::DetachAll(this);
    liveClients().erase(this);
}

bool ISubclass::exists(const ISubclass* client)
{
    return liveClients().count(client) != 0;
}

ISubclass::EMsgResponse ISubclass::MsgResponse()
{
    return MsgConsume;
}

void ISubclass::setMsgResponse(EMsgResponse /*response*/)
{
}

qintptr ISubclass::WindowProc(QObject* /*window*/, int /*messageId*/, QEvent* /*message*/)
{
    return 0;
}
