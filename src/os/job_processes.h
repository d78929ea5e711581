#pragma once
// The processes of a print command's job, found and ended as one wherever they went.
//
// Each command runs in a session of its own with its shell as the session leader, so the
// shell's process id is the number of its session and of its process group. This process
// is a child subreaper (PR_SET_CHILD_SUBREAPER): a process of a command whose parent ends
// is re-parented to it rather than to init, so none can slip away. The processes of the
// job of a shell are then
// - the shell and every process in its session or its process group;
// - every descendant of one of them (one that started a session of its own as well);
// - every process adopted by this process (a child it did not start: its session is
//   another) that is not released and belongs to no other running command, with its
//   descendants.
// At the normal end of a job (its shell exits by itself) what it left running is the
// user's: ReleaseJob records the sessions of those processes as released, and the end of
// no later job touches them (only a process that one of them starts in a session of its
// own and leaves orphaned while a later job runs cannot be told from that job's). An
// adopted process is reaped when it ends (ReapAdopted, run by the SIGCHLD handler).
//
// The shells of the running commands and the released sessions are kept in records of
// lock-free atomics (a signal handler can reach no object): they are the unit's
// process-wide state. Every function here is async-signal-safe. Without /proc only the
// shell's process group is reached.
#include <sys/types.h>

#include <atomic>
#include <cstddef>

namespace os {

// How many commands can run at once, and how many sessions of processes left running
// by jobs that ended normally are remembered as released (past that, further ones are not
// remembered, and the end of a later job may end them).
inline constexpr std::size_t kMaxRunningShells = 8;
inline constexpr std::size_t kMaxReleasedSessions = 64;

// Makes this process the subreaper of its descendants (once is enough).
void BecomeSubreaper();

// The record of the running commands' shells: a slot taken for a command about to start
// (null when every slot is taken), then set to its shell's process id; 0 frees it.
std::atomic<pid_t>* ReserveShellSlot();
void ForgetShell(pid_t shell);
// Sends signal to every process of the job of shell that has not ended.
void SignalJob(pid_t shell, int signal);
// Whether a process of that job has not ended (the shell included).
bool JobAlive(pid_t shell);
// The processes of the job, which ended normally, are the user's from now on.
void ReleaseJob(pid_t shell);
// A new shell's session is no released one (a session's number is freed once it is
// empty, and may come back as a new shell's).
void ForgetReleased(pid_t session);
// Reaps the adopted processes that have ended, and forgets released sessions whose
// processes have all ended.
void ReapAdopted();

// Ends the jobs of all recorded shells: SIGTERM and SIGCONT, then SIGKILL to what is left
// after a short grace. The ended shells are neither reaped nor forgotten (the process is
// about to end): their process ids still hold their groups.
void EndRunningCommands();

// Sets SIGCHLD, for the rest of the run, to a handler that runs ReapAdopted. A parent may
// hand SIGCHLD on ignored, and then the kernel would reap an ended command before its
// status can be read; the handler keeps the status for its waiter.
void InstallChildSignal();

}  // namespace os
