// An action of a keyword table: always a function. It has no default and is made only from a
// function known when the table is compiled, so a table entry without its action, or with a
// null one, is a build error rather than a message at run time.
#pragma once

namespace base {

class RequiredAction {
public:
    using Function = void (*)();

    // A null function is refused while compiling: the throw makes the call no constant.
    consteval RequiredAction(Function f) : function_(f) {
        if (f == nullptr) throw "a table entry needs its action";
    }

    void operator()() const { function_(); }
    constexpr operator Function() const { return function_; }

private:
    Function function_;
};

}  // namespace base
