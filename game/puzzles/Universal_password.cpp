/*
 * Builds the code a lock compares against out of the digits its elements hold. Start runs a
 * routine that fills the arrays with zeros, waits, then reads the elements; a code equal to either
 * of the two simple ones is replaced, and the replacement is pushed back to the elements.
 */
#include "game/puzzles/Universal_password.h"

#include "game/puzzles/Universal_password_element.h"

namespace hh {

void Universal_password::describe(FieldList& f) {
    f("password", password);
    f("very_simple_password_0", very_simple_password_0);
    f("very_simple_password_1", very_simple_password_1);
    f("norm_password", norm_password);
}

void Universal_password::Start() {
    start_routine("Password_COR", Password_COR());
}

Routine Universal_password::Password_COR() {
    numbers_AR.assign(_Universal_password_element_AR.size(), 0);
    password_chars_AR.assign(_Universal_password_element_AR.size(), '0');
    co_await wait(kReadDelay);
    Read_password();
}

void Universal_password::Read_password() {
    const size_t count = _Universal_password_element_AR.size();
    numbers_AR.assign(count, 0);
    password_chars_AR.assign(count, '0');
    for (size_t i = 0; i < count; ++i) {
        const Universal_password_element* element = _Universal_password_element_AR[i];
        // A missing element counts as 0, so the digits after it keep their places.
        numbers_AR[i] = element ? element->current_number : 0;
        // Only the first character is kept: 7 gives '7', but 12 would give '1'.
        password_chars_AR[i] = std::to_string(numbers_AR[i]).front();
    }
    password.assign(password_chars_AR.begin(), password_chars_AR.end());
    if (password == very_simple_password_0 || password == very_simple_password_1)
        Show_norm_password();
}

// The plates must show the code that opens: a player reading the drawn one could never enter it.
void Universal_password::Show_norm_password() {
    password = norm_password;
    for (size_t i = 0; i < _Universal_password_element_AR.size() && i < password.size(); ++i) {
        password_chars_AR[i] = password[i];
        // Character to value: '7' - '0' is 7.
        numbers_AR[i] = password[i] - '0';
        if (Universal_password_element* element = _Universal_password_element_AR[i])
            element->Show_number(numbers_AR[i]);
    }
}

}  // namespace hh
