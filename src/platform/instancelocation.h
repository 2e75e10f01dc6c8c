#pragma once

#include <QString>

// The running instance is found through a local socket that only the same user can reach.
// On Unix it lives in a folder that belongs to the user alone: $XDG_RUNTIME_DIR when it is
// private, otherwise <temp>/tessarin-<user id>, created with mode 0700 and checked. Its name
// is "tessarin-<user id>", or the value of TESSARIN_INSTANCE_NAME when that is set (lets
// tests and side-by-side copies keep to their own instance).

// The server name to listen on and connect to; empty when no private place exists, in
// which case the program runs without the single-instance hand-over.
QString InstanceServerName();

// Whether the process at the other end of a connected local socket runs as this user.
bool PeerIsSameUser(qintptr socketDescriptor);
