# Sourced by the scripts that clean up when they end. `on_exit COMMAND [ARGUMENT...]` has the
# command run when the shell exits, before the clean-ups registered earlier. The shell has one exit
# trap and this file owns it, so a helper's clean-up and its caller's cannot replace each other:
# use on_exit, never `trap ... EXIT`.
exit_actions=()

on_exit() {
  exit_actions=("$(printf '%q ' "$@")" "${exit_actions[@]}")
  trap run_exit_actions EXIT
}

# Every action runs, whatever the ones before it did, and says nothing of what was already gone;
# the shell keeps its own exit status.
run_exit_actions() {
  local action
  for action in "${exit_actions[@]}"; do
    eval "$action" 2>/dev/null || true
  done
}
