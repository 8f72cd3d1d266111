// An action of a keyword table: always a function. It has no default and is made only from a
// function known when the table is compiled, so a table entry without its action, or with a
// null one, is a build error rather than a message at run time.
//
// The action of a keyword-table entry, always a function, so an entry without one does not build.
#pragma once

namespace base {

class RequiredAction {
public:
    using Function = void (*)();

    // Made while compiling only, from a function: a null pointer has no constructor (a test of
    // the address against null would not be a constant where the libraries are built as
    // position-independent code, whose functions may be interposed).
    consteval RequiredAction(Function f) : function_(f) {}
    RequiredAction(decltype(nullptr)) = delete;

    void operator()() const { function_(); }
    constexpr operator Function() const { return function_; }

private:
    Function function_;
};

}  // namespace base
