#!/usr/bin/python3
"""A folder passed through FUSE with a fixed delay on every file operation,
as a network share adds one: langsame_freigabe.py FOLDER MOUNTPOINT [MS].
Read-only; runs in the foreground until unmounted. Several operations wait
at once, as on a share, because each runs on a thread of its own."""

import errno
import os
import sys
import time

from fusepy import FUSE, FuseOSError, Operations


class LangsameFreigabe(Operations):
    def __init__(self, quelle, verzoegerung):
        self.quelle = quelle
        self.verzoegerung = verzoegerung

    def _pfad(self, pfad):
        time.sleep(self.verzoegerung)
        return os.path.join(self.quelle, pfad.lstrip("/"))

    def access(self, pfad, modus):
        if modus & os.W_OK or not os.access(self._pfad(pfad), modus):
            raise FuseOSError(errno.EACCES)

    def getattr(self, pfad, fh=None):
        st = os.lstat(self._pfad(pfad))
        felder = ("st_atime", "st_ctime", "st_gid", "st_mode", "st_mtime", "st_nlink", "st_size", "st_uid")
        return {f: getattr(st, f) for f in felder}

    def readdir(self, pfad, fh):
        return [".", ".."] + os.listdir(self._pfad(pfad))

    def statfs(self, pfad):
        st = os.statvfs(self._pfad(pfad))
        felder = ("f_bavail", "f_bfree", "f_blocks", "f_bsize", "f_favail", "f_ffree", "f_files", "f_flag",
                  "f_frsize", "f_namemax")
        return {f: getattr(st, f) for f in felder}

    def open(self, pfad, flags):
        if flags & (os.O_WRONLY | os.O_RDWR):
            raise FuseOSError(errno.EROFS)
        return os.open(self._pfad(pfad), flags)

    def read(self, pfad, laenge, versatz, fh):
        time.sleep(self.verzoegerung)
        return os.pread(fh, laenge, versatz)

    def release(self, pfad, fh):
        return os.close(fh)


if __name__ == "__main__":
    quelle, einhaengepunkt = sys.argv[1], sys.argv[2]
    ms = float(sys.argv[3]) if len(sys.argv) > 3 else 2.0
    FUSE(LangsameFreigabe(os.path.abspath(quelle), ms / 1000.0), einhaengepunkt, foreground=True, ro=True,
         nothreads=False)
