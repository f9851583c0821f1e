#pragma once

#include "platform/printtarget.h"

#include <QString>

// Whether CUPS took the job that Qt's print support handed it. Qt hands the document over when
// the painter ends, and keeps what CUPS answered to itself: the painter ends well whether the
// queue took the job or turned it away. CUPS keeps the answer to the last request made in a
// thread, which is where this reads it, right after the painter has ended in the same thread.
class CupsHandover
{
public:
    // Before the painter ends: leaves a failure as the thread's last answer, so that an answer
    // read afterwards comes from the handover itself, or tells that there was none.
    static void expect();

    // After the painter has ended: printed, or why the job was not taken (the print server's
    // own words go to the log). printer names the queue in the reason.
    static PrintTarget::Result outcome(const QString& printer);
};
