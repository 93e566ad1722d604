// Every host call a plug-in makes while the record lives, in order: what the host itself keeps
// of them is none.
#pragma once

#include <vector>

#include "host/plugin/ReferenceHost.h"

class HostCallRecord : private host::HostCallObserver {
public:
    explicit HostCallRecord(host::ReferenceHost& host) : observed(host) { observed.addCallObserver(this); }
    ~HostCallRecord() { observed.removeCallObserver(this); }
    HostCallRecord(const HostCallRecord&) = delete;
    HostCallRecord& operator=(const HostCallRecord&) = delete;

    std::vector<host::HostCall> calls;

private:
    void hostCalled(const host::HostCall& call) override { calls.push_back(call); }
    host::ReferenceHost& observed;
};
