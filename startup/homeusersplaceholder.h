#pragma once

// Stands in for the first-run home-users dialog until the dialog itself
// takes over: a modal note that the sample student is the only user.
void showHomeUsersPlaceholder();
