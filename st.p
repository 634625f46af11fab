18109 clone3({flags=CLONE_VM|CLONE_FS|CLONE_FILES|CLONE_SIGHAND|CLONE_THREAD|CLONE_SYSVSEM|CLONE_SETTLS|CLONE_PARENT_SETTID|CLONE_CHILD_CLEARTID, child_tid=0x7f4dcd5ff990, parent_tid=0x7f4dcd5ff990, exit_signal=0, stack=0x7f4dccdff000, stack_size=0x7ffd80, tls=0x7f4dcd5ff6c0} => {parent_tid=[18110]}, 88) = 18110
18109 clone3({flags=CLONE_VM|CLONE_FS|CLONE_FILES|CLONE_SIGHAND|CLONE_THREAD|CLONE_SYSVSEM|CLONE_SETTLS|CLONE_PARENT_SETTID|CLONE_CHILD_CLEARTID, child_tid=0x7f4dccdfe990, parent_tid=0x7f4dccdfe990, exit_signal=0, stack=0x7f4dcc5fe000, stack_size=0x7ffd80, tls=0x7f4dccdfe6c0} => {parent_tid=[18111]}, 88) = 18111
18111 clone(child_stack=NULL, flags=CLONE_CHILD_CLEARTID|CLONE_CHILD_SETTID|SIGCHLD, child_tidptr=0x7f4dccdfe990) = 18112
18112 +++ exited with 1 +++
18109 --- SIGCHLD {si_signo=SIGCHLD, si_code=CLD_EXITED, si_pid=18112, si_uid=0, si_status=1, si_utime=0, si_stime=0} ---
18109 clone3({flags=CLONE_VM|CLONE_FS|CLONE_FILES|CLONE_SIGHAND|CLONE_THREAD|CLONE_SYSVSEM|CLONE_SETTLS|CLONE_PARENT_SETTID|CLONE_CHILD_CLEARTID, child_tid=0x7f4dc7fff990, parent_tid=0x7f4dc7fff990, exit_signal=0, stack=0x7f4dc77ff000, stack_size=0x7ffd80, tls=0x7f4dc7fff6c0} => {parent_tid=[18113]}, 88) = 18113
18109 clone3({flags=CLONE_VM|CLONE_FS|CLONE_FILES|CLONE_SIGHAND|CLONE_THREAD|CLONE_SYSVSEM|CLONE_SETTLS|CLONE_PARENT_SETTID|CLONE_CHILD_CLEARTID, child_tid=0x7f4dc77fe990, parent_tid=0x7f4dc77fe990, exit_signal=0, stack=0x7f4dc6ffe000, stack_size=0x7ffd80, tls=0x7f4dc77fe6c0} => {parent_tid=[18114]}, 88) = 18114
18109 clone3({flags=CLONE_VM|CLONE_FS|CLONE_FILES|CLONE_SIGHAND|CLONE_THREAD|CLONE_SYSVSEM|CLONE_SETTLS|CLONE_PARENT_SETTID|CLONE_CHILD_CLEARTID, child_tid=0x7f4dc6ffd990, parent_tid=0x7f4dc6ffd990, exit_signal=0, stack=0x7f4dc67fd000, stack_size=0x7ffd80, tls=0x7f4dc6ffd6c0} => {parent_tid=[18115]}, 88) = 18115
18109 clone3({flags=CLONE_VM|CLONE_FS|CLONE_FILES|CLONE_SIGHAND|CLONE_THREAD|CLONE_SYSVSEM|CLONE_SETTLS|CLONE_PARENT_SETTID|CLONE_CHILD_CLEARTID, child_tid=0x7f4dc67fc990, parent_tid=0x7f4dc67fc990, exit_signal=0, stack=0x7f4dc5ffc000, stack_size=0x7ffd80, tls=0x7f4dc67fc6c0} => {parent_tid=[18116]}, 88) = 18116
18109 clone3({flags=CLONE_VM|CLONE_FS|CLONE_FILES|CLONE_SIGHAND|CLONE_THREAD|CLONE_SYSVSEM|CLONE_SETTLS|CLONE_PARENT_SETTID|CLONE_CHILD_CLEARTID, child_tid=0x7f4dc5ffb990, parent_tid=0x7f4dc5ffb990, exit_signal=0, stack=0x7f4dc57fb000, stack_size=0x7ffd80, tls=0x7f4dc5ffb6c0} => {parent_tid=[18117]}, 88) = 18117
18109 clone3({flags=CLONE_VM|CLONE_FS|CLONE_FILES|CLONE_SIGHAND|CLONE_THREAD|CLONE_SYSVSEM|CLONE_SETTLS|CLONE_PARENT_SETTID|CLONE_CHILD_CLEARTID, child_tid=0x7f4dc57fa990, parent_tid=0x7f4dc57fa990, exit_signal=0, stack=0x7f4dc4ffa000, stack_size=0x7ffd80, tls=0x7f4dc57fa6c0} => {parent_tid=[18118]}, 88) = 18118
18109 clone3({flags=CLONE_VM|CLONE_FS|CLONE_FILES|CLONE_SIGHAND|CLONE_THREAD|CLONE_SYSVSEM|CLONE_SETTLS|CLONE_PARENT_SETTID|CLONE_CHILD_CLEARTID, child_tid=0x7f4dc4ff9990, parent_tid=0x7f4dc4ff9990, exit_signal=0, stack=0x7f4dc47f9000, stack_size=0x7ffd80, tls=0x7f4dc4ff96c0} => {parent_tid=[18119]}, 88) = 18119
18116 +++ exited with 0 +++
18117 +++ exited with 0 +++
18113 +++ exited with 0 +++
18115 +++ exited with 0 +++
18118 +++ exited with 0 +++
18114 +++ exited with 0 +++
18119 +++ exited with 0 +++
18110 +++ exited with 0 +++
18111 +++ exited with 0 +++
18109 +++ exited with 0 +++
