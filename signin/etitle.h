#pragma once

// The sign-in mode of the login page; also the index of the page its stack
// shows.
enum ETitle : int {
    PasswordLogin = 0, // user name and password
    CodeLogin = 1, // mobile number or e-mail address and a sent code
};
