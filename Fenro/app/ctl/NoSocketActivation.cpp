// fenroctl links the bus library's static archive, so it starts without loading libsystemd and
// the five libraries that one loads in turn. The archive's one use of libsystemd is a bus server
// taking the sockets systemd opened for it (socket activation); a client such as fenroctl never
// listens, so it answers that no socket was handed over.

extern "C" {

// No socket was passed to this process.
int sd_listen_fds(int) { return 0; }

// The descriptor is not such a socket.
int sd_is_socket(int, int, int, int) { return 0; }

}
