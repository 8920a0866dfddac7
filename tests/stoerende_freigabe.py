#!/usr/bin/python3
"""A folder passed through FUSE that fails the way a broken share or disk
does: stoerende_freigabe.py FOLDER MOUNTPOINT ART [NAME]
  lesen-haengt   reading the file NAME never returns
  status-haengt  looking at the file NAME (getattr) never returns
  fsync-fehler   every fsync fails with EIO (the data never reaches the disk)
  fsync-langsam  an fsync of a file whose name begins with NAME takes a second
  fsync-langsam-danach  the same from the second such fsync on (the first
                 write of the file is fast, a later one slow)
  anlegen-haengt creating a file whose name begins with NAME never returns
  grobe-zeiten   the files' times in whole seconds, as FAT, some shares and
                 old file systems keep them
  wie-windows    names are compared as a Windows or SMB share compares them:
                 without case and Unicode form ("JÖRG.pdf" finds "jörg.pdf")
Everything else passes through. Runs in the foreground until unmounted;
a blocked operation ends when the mount goes. A file removed while still open
goes at once (hard_remove), not to a ".fuse_hidden" name that would be left
in FOLDER when the mount is ended before the file is closed."""

import errno
import os
import sys
import threading
import time
import unicodedata

from fusepy import FUSE, FuseOSError, Operations

nie = threading.Event()


class StoerendeFreigabe(Operations):
    def __init__(self, quelle, art, name):
        self.quelle = quelle
        self.art = art
        self.name = "/" + name if name else None
        self.fsyncs = 0

    def _pfad(self, pfad):
        echt = os.path.join(self.quelle, pfad.lstrip("/"))
        if self.art != "wie-windows" or os.path.lexists(echt):
            return echt
        # The name already there that the share takes for this one.
        ordner, name = os.path.split(echt)
        schluessel = unicodedata.normalize("NFC", name).casefold()
        for vorhanden in os.listdir(ordner):
            if unicodedata.normalize("NFC", vorhanden).casefold() == schluessel:
                return os.path.join(ordner, vorhanden)
        return echt

    def getattr(self, pfad, fh=None):
        if self.art == "status-haengt" and pfad == self.name:
            nie.wait()
        st = os.lstat(self._pfad(pfad))
        felder = ("st_atime", "st_ctime", "st_gid", "st_mode", "st_mtime", "st_nlink", "st_size", "st_uid", "st_ino")
        werte = {f: getattr(st, f) for f in felder}
        if self.art == "grobe-zeiten":
            for f in ("st_atime", "st_ctime", "st_mtime"):
                werte[f] = int(werte[f])
        return werte

    def readdir(self, pfad, fh):
        return [".", ".."] + os.listdir(self._pfad(pfad))

    def readlink(self, pfad):
        return os.readlink(self._pfad(pfad))

    def statfs(self, pfad):
        st = os.statvfs(self._pfad(pfad))
        felder = ("f_bavail", "f_bfree", "f_blocks", "f_bsize", "f_favail", "f_ffree", "f_files", "f_flag",
                  "f_frsize", "f_namemax")
        return {f: getattr(st, f) for f in felder}

    def access(self, pfad, modus):
        if not os.access(self._pfad(pfad), modus):
            raise FuseOSError(errno.EACCES)

    def chmod(self, pfad, modus):
        return os.chmod(self._pfad(pfad), modus)

    def chown(self, pfad, uid, gid):
        return os.chown(self._pfad(pfad), uid, gid)

    def open(self, pfad, flags):
        return os.open(self._pfad(pfad), flags)

    def create(self, pfad, modus, fi=None):
        if self.art == "anlegen-haengt" and pfad.startswith(self.name):
            nie.wait()
        return os.open(self._pfad(pfad), os.O_WRONLY | os.O_CREAT | os.O_EXCL, modus)

    def read(self, pfad, laenge, versatz, fh):
        if self.art == "lesen-haengt" and pfad == self.name:
            nie.wait()
        return os.pread(fh, laenge, versatz)

    def write(self, pfad, daten, versatz, fh):
        return os.pwrite(fh, daten, versatz)

    def truncate(self, pfad, laenge, fh=None):
        with open(self._pfad(pfad), "r+") as f:
            f.truncate(laenge)

    def flush(self, pfad, fh):
        return 0

    def fsync(self, pfad, nur_daten, fh):
        if self.art == "fsync-fehler":
            raise FuseOSError(errno.EIO)
        if self.art.startswith("fsync-langsam") and pfad.startswith(self.name):
            self.fsyncs += 1
            if self.art == "fsync-langsam" or self.fsyncs > 1:
                time.sleep(1)
        return os.fsync(fh)

    def release(self, pfad, fh):
        return os.close(fh)

    def rename(self, alt, neu):
        return os.rename(self._pfad(alt), self._pfad(neu))

    def unlink(self, pfad):
        return os.unlink(self._pfad(pfad))

    def mkdir(self, pfad, modus):
        return os.mkdir(self._pfad(pfad), modus)

    def rmdir(self, pfad):
        return os.rmdir(self._pfad(pfad))

    def symlink(self, ziel, quelle):
        return os.symlink(quelle, self._pfad(ziel))

    def utimens(self, pfad, zeiten=None):
        return os.utime(self._pfad(pfad), zeiten)


if __name__ == "__main__":
    quelle, punkt, art = sys.argv[1], sys.argv[2], sys.argv[3]
    name = sys.argv[4] if len(sys.argv) > 4 else None
    # Whole seconds as the share keeps them, each look asked anew (no times
    # the kernel kept from a look before).
    frisch = {"attr_timeout": 0, "entry_timeout": 0} if art == "grobe-zeiten" else {}
    FUSE(StoerendeFreigabe(os.path.abspath(quelle), art, name), punkt, foreground=True, nothreads=False,
         allow_other=False, default_permissions=False, hard_remove=True, **frisch)
