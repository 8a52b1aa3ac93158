// A small file system for tests that need a full disk: a tmpfs mounted on a
// fresh folder (mounting needs root, as in the sandbox and in CI).
import { spawnSync } from 'node:child_process';
import { makeTempDir, removeDir } from './host-harness.js';

const mount = (dir, sizeKiB) =>
  spawnSync('mount', ['-t', 'tmpfs', '-o', `size=${sizeKiB}k,mode=0700`, 'tmpfs', dir], {
    encoding: 'utf8',
  });

/**
 * Mounts a tmpfs of `sizeKiB` KiB on a fresh folder, runs `await fn(dir)` and
 * unmounts it again (also when fn throws). When this machine does not allow
 * mounting, skips the test `t` (node:test's context) with the reason and
 * returns undefined without calling fn; without `t` it throws instead.
 */
export async function withSmallDisk(sizeKiB, fn, t) {
  const dir = await makeTempDir('talvo-small-disk-');
  try {
    const mounted = mount(dir, sizeKiB);
    if (mounted.status !== 0) {
      const reason = `a ${sizeKiB} KiB tmpfs cannot be mounted here (${(mounted.stderr || mounted.error?.message || '').trim()}); mounting needs root`;
      if (!t) throw new Error(reason);
      t.skip(reason);
      return undefined;
    }
    try {
      return await fn(dir);
    } finally {
      // Lazily: a process that still holds a file there lets go when it ends.
      spawnSync('umount', ['-l', dir]);
    }
  } finally {
    await removeDir(dir);
  }
}
