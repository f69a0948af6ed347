// CScopeGuard: runs an action on every way out of a scope, an exception
// from the host included.
#pragma once

#include <boost/function.hpp>

class CScopeGuard {
public:
    explicit CScopeGuard(const boost::function<void()>& action) : action(action) {}
    ~CScopeGuard() { action(); }

private:
    CScopeGuard(const CScopeGuard&) = delete;
    CScopeGuard& operator=(const CScopeGuard&) = delete;

    boost::function<void()> action;
};
