18124 clone3({flags=CLONE_VM|CLONE_FS|CLONE_FILES|CLONE_SIGHAND|CLONE_THREAD|CLONE_SYSVSEM|CLONE_SETTLS|CLONE_PARENT_SETTID|CLONE_CHILD_CLEARTID, child_tid=0x7f91d33ff990, parent_tid=0x7f91d33ff990, exit_signal=0, stack=0x7f91d2bff000, stack_size=0x7ffd80, tls=0x7f91d33ff6c0} => {parent_tid=[18127]}, 88) = 18127
18124 clone3({flags=CLONE_VM|CLONE_FS|CLONE_FILES|CLONE_SIGHAND|CLONE_THREAD|CLONE_SYSVSEM|CLONE_SETTLS|CLONE_PARENT_SETTID|CLONE_CHILD_CLEARTID, child_tid=0x7f91d2bfe990, parent_tid=0x7f91d2bfe990, exit_signal=0, stack=0x7f91d23fe000, stack_size=0x7ffd80, tls=0x7f91d2bfe6c0} => {parent_tid=[18128]}, 88) = 18128
18128 clone(child_stack=NULL, flags=CLONE_CHILD_CLEARTID|CLONE_CHILD_SETTID|SIGCHLD, child_tidptr=0x7f91d2bfe990) = 18129
18129 +++ exited with 1 +++
18124 --- SIGCHLD {si_signo=SIGCHLD, si_code=CLD_EXITED, si_pid=18129, si_uid=0, si_status=1, si_utime=0, si_stime=0} ---
18127 +++ exited with 0 +++
18128 +++ exited with 0 +++
18124 +++ exited with 0 +++
