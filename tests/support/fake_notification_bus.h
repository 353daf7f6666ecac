/*
 * Runs a dbus-daemon as a child process and learns its address through a pipe. Start has to
 * succeed before Serve, which opens a connection to that address, takes the service's name and
 * hands the connection to a thread. The thread turns incoming Notify messages into Call records
 * and answers them, while the test thread reads copies of the records. The list of records is
 * shared under a mutex, and an atomic flag tells the thread to end when the object is destroyed.
 */
#pragma once
// A private session bus for the tests of the reminders: a dbus-daemon of our own, listening on a
// socket in a test folder (so nothing reaches the user's desktop), and, when asked, a stand-in for
// the desktop's notification service on it that records every Notify call and answers it. The
// daemon is ended by its process id when the holder goes.
//
//   FakeNotificationBus bus;
//   ASSERT_TRUE(bus.Start(dir.path(), &why)) << why;
//   ASSERT_TRUE(bus.Serve(&why)) << why;            // leave it out for "no service answers"
//   DeliverDueNotifications(folder, now, bus.address());
//   bus.Calls()[0].body
#include <dbus/dbus.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Handed to posix_spawnp so that the daemon gets the environment of the test program.
extern char** environ;

namespace mztest {

// Owns a process, a connection and a thread, so it cannot be copied. Call Start and Serve at most
// once each: a second Start would lose the first process id, and assigning over a running thread
// ends the program.
class FakeNotificationBus {
 public:
  struct Call {
    std::string appName, appIcon, summary, body;
    // A value of a type that Basic does not read is stored as "?".
    std::map<std::string, std::string> hints;  // each value as text ("1", "true", "message-new-instant")
  };

  FakeNotificationBus() = default;
  FakeNotificationBus(const FakeNotificationBus&) = delete;
  FakeNotificationBus& operator=(const FakeNotificationBus&) = delete;
  // The order matters. The thread uses conn_, so it is joined before the connection is closed, and
  // the daemon goes last. Each step checks its own member, so this also cleans up after a Start or
  // Serve that failed halfway or was never called.
  ~FakeNotificationBus() {
    stop_ = true;
    if (server_.joinable()) server_.join();
    if (conn_) {
      // A private connection has to be closed before its last reference is dropped.
      dbus_connection_close(conn_);
      dbus_connection_unref(conn_);
    }
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Collects the ended child, which would otherwise remain as a zombie until the test program
      // exits.
      waitpid(pid_, nullptr, 0);
    }
  }

  /// Starts the bus daemon with its socket and configuration in `dir`; waits until it listens.
  bool Start(const std::string& dir, std::string* why) {
    const std::string config = dir + "/bus.conf";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the daemon reads it. The policy has to allow owning names, or Serve could not take
    // the service's name.
    std::ofstream(config) << "<busconfig>\n"
                             "  <type>session</type>\n"
                             "  <listen>unix:path="
                          << dir
                          << "/bus</listen>\n"
                             "  <auth>EXTERNAL</auth>\n"
                             "  <policy context=\"default\">\n"
                             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                             "    <allow eavesdrop=\"true\"/>\n"
                             "    <allow own=\"*\"/>\n"
                             "  </policy>\n"
                             "</busconfig>\n";
    int out[2];
    if (pipe(out) != 0) return Fail(why, "no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Kept in a named variable because argv holds a pointer into it until the spawn call returns.
    std::string configArg = "--config-file=" + config;
    // With --nofork the daemon stays the direct child, so pid_ is the process to signal and wait
    // for. It prints its address to standard output, which is the pipe.
    std::vector<char*> argv{const_cast<char*>("dbus-daemon"), configArg.data(), const_cast<char*>("--nofork"),
                            const_cast<char*>("--print-address"), nullptr};
    int rc = posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or a daemon that dies early would never show up
    // as end of file in the loop below.
    close(out[1]);
    if (rc != 0) {
      close(out[0]);
      // After a failed spawn the value in pid_ is not defined; -1 keeps the destructor from
      // signalling some other process.
      pid_ = -1;
      return Fail(why, "cannot start dbus-daemon (./mzt setup installs it)");
    }
    // The daemon prints its address once it listens.
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    // The address may arrive in pieces, so text is gathered until a newline appears. Each wait
    // lasts at most 10 seconds, and end of file or an error ends the loop. If no full line came,
    // Start fails but keeps pid_, so the destructor still ends the daemon.
    while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
      char buf[256];
      ssize_t n = read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      line.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    if (line.find('\n') == std::string::npos) return Fail(why, "dbus-daemon printed no address");
    address_ = line.substr(0, line.find('\n'));
    return true;
  }

  /// Takes the notification service's name on the bus and answers its calls from a thread.
  bool Serve(std::string* why) {
    // The connection is set up on this thread and then used by another, so libdbus needs its locks
    // in place first.
    dbus_threads_init_default();
    DBusError err;
    dbus_error_init(&err);
    // A private connection is not shared with other code in this process that connects to the same
    // address, and the destructor is allowed to close it.
    conn_ = dbus_connection_open_private(address_.c_str(), &err);
    if (!conn_ || !dbus_bus_register(conn_, &err))
      return Fail(why, err.message ? err.message : "no bus", &err);
    // Losing the bus must not exit the test program; Loop notices it when its read call returns
    // false.
    dbus_connection_set_exit_on_disconnect(conn_, FALSE);
    int owner =
        dbus_bus_request_name(conn_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &err);
    // Without queueing, a name that is already taken is reported at once instead of being waited
    // for. That answer and an error both differ from primary owner, so both end here.
    if (owner != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
      return Fail(why, "the service's name was not ours", &err);
    server_ = std::thread([this] { Loop(); });
    return true;
  }

  const std::string& address() const { return address_; }

  // Returns a copy, because the thread may add to calls_ at any moment.
  std::vector<Call> Calls() {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }

 private:
  // Copies the text before freeing err, whose message it may have been made from. It returns false
  // so that callers can report and leave in one statement.
  static bool Fail(std::string* why, const std::string& text, DBusError* err = nullptr) {
    if (why) *why = text;
    if (err && dbus_error_is_set(err)) dbus_error_free(err);
    return false;
  }

  // Waits at most 20 ms at a time, so a set stop_ is noticed soon even on a quiet bus. It also
  // ends when the connection is lost.
  void Loop() {
    while (!stop_ && dbus_connection_read_write(conn_, 20)) {
      while (DBusMessage* msg = dbus_connection_pop_message(conn_)) {
        if (dbus_message_is_method_call(msg, "org.freedesktop.Notifications", "Notify")) {
          // Recorded before the reply is sent, so a sender that has its answer can rely on Calls()
          // containing the call.
          Record(msg);
          DBusMessage* reply = dbus_message_new_method_return(msg);
          // Counts up before use, so the first id is 1; zero is not a valid notification id.
          dbus_uint32_t id = ++lastId_;
          dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
          dbus_connection_send(conn_, reply, nullptr);
          dbus_message_unref(reply);
        } else if (dbus_message_get_type(msg) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
          DBusMessage* reply = dbus_message_new_error(msg, DBUS_ERROR_UNKNOWN_METHOD, "not served here");
          dbus_connection_send(conn_, reply, nullptr);
          dbus_message_unref(reply);
        }
        dbus_message_unref(msg);
      }
      dbus_connection_flush(conn_);
    }
  }

  // Reads the value at the iterator without moving it. The variable must have the exact D-Bus
  // size: dbus_bool_t is four bytes, so a C++ bool would be overrun. A byte 1 becomes "1"; an
  // integer or an array becomes "?".
  static std::string Basic(DBusMessageIter* it) {
    switch (dbus_message_iter_get_arg_type(it)) {
      case DBUS_TYPE_STRING: {
        const char* s = nullptr;
        dbus_message_iter_get_basic(it, &s);
        return s ? s : "";
      }
      case DBUS_TYPE_BYTE: {
        unsigned char b = 0;
        dbus_message_iter_get_basic(it, &b);
        return std::to_string(b);
      }
      case DBUS_TYPE_BOOLEAN: {
        dbus_bool_t b = FALSE;
        dbus_message_iter_get_basic(it, &b);
        return b ? "true" : "false";
      }
      default:
        return "?";
    }
  }

  // Reads the arguments by position, so each skip counts. A message without arguments is still
  // recorded, as an empty Call.
  void Record(DBusMessage* msg) {
    Call c;
    DBusMessageIter it;
    if (dbus_message_iter_init(msg, &it)) {
      c.appName = Basic(&it);
      dbus_message_iter_next(&it);  // replaces_id
      dbus_message_iter_next(&it);
      c.appIcon = Basic(&it);
      dbus_message_iter_next(&it);
      c.summary = Basic(&it);
      dbus_message_iter_next(&it);
      c.body = Basic(&it);
      dbus_message_iter_next(&it);  // actions
      dbus_message_iter_next(&it);
      if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_ARRAY) {
        DBusMessageIter dict;
        dbus_message_iter_recurse(&it, &dict);
        // Each entry is a key followed by a variant, which has to be entered to reach its value: a
        // key with the byte 2 inside its variant is stored as "2". A repeated key keeps its last
        // value.
        while (dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY) {
          DBusMessageIter entry, variant;
          dbus_message_iter_recurse(&dict, &entry);
          std::string key = Basic(&entry);
          dbus_message_iter_next(&entry);
          dbus_message_iter_recurse(&entry, &variant);
          c.hints[key] = Basic(&variant);
          dbus_message_iter_next(&dict);
        }
      }
    }
    // The record is built in a local first, so the lock is held only while it is added.
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(std::move(c));
  }

  pid_t pid_ = -1;
  std::string address_;
  DBusConnection* conn_ = nullptr;
  std::thread server_;
  // Atomic because the destroying thread sets it while Loop reads it.
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<Call> calls_;
  // Used only by the server thread, so it needs no lock.
  dbus_uint32_t lastId_ = 0;
};

}  // namespace mztest
