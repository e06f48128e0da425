"""Incremental, parallel building of generated assets, shared by the art and sound generators.

What is up to date is decided by content alone and recorded inside the output folder, so the folder can be
copied or cached freely.
"""

import hashlib
import json
import os
import sys
from pathlib import Path


class AssetError(Exception):
    """A fault in the sources, reported as one line."""


def digest(*parts):
    """A short hash of texts and byte strings."""
    state = hashlib.blake2b(digest_size=12)
    for part in parts:
        state.update(part if isinstance(part, bytes) else str(part).encode())
        state.update(b"\0")
    return state.hexdigest()


def digest_folders(*folders):
    """A hash of the names and contents of all source files below the folders."""
    parts = []
    for folder in folders:
        for path in sorted(folder.rglob("*")):
            if path.is_file() and "__pycache__" not in path.parts:
                parts += [path.relative_to(folder), path.read_bytes()]
    return digest(*parts)


def build(name, out_dir, sources_digest, plan):
    """Brings a generator's files in `out_dir` up to date and returns how many were written.

    `plan()` is called only when `sources_digest` has changed or a file is gone. It returns {relative path: recipe};
    a recipe has `fingerprint()` and `write(path)`. Files that are no longer planned are removed.
    """
    manifest_path = out_dir / f".{name}-manifest.json"
    manifest = _read_manifest(manifest_path)
    present = {file: mark for file, mark in manifest["files"].items() if (out_dir / file).exists()}
    if manifest["sources"] == sources_digest and present == manifest["files"]:
        return 0

    recipes = plan()
    wanted = {file: recipe.fingerprint() for file, recipe in recipes.items()}
    stale = [file for file in wanted if present.get(file) != wanted[file]]
    # Forget the stale files first: an interrupted run must not leave them looking finished.
    _write_manifest(manifest_path, "", {**present, **dict.fromkeys(stale, "")})
    for file in present.keys() - wanted.keys():
        (out_dir / file).unlink()
    _write_all([(recipes[file], out_dir / file) for file in stale])
    _write_manifest(manifest_path, sources_digest, wanted)
    return len(stale)


def run(name, action):
    """Runs a generator's `action`, turning a fault into one line and a failing exit."""
    try:
        action()
    except (AssetError, OSError) as error:
        sys.exit(f"{name}: {error}")


def _read_manifest(path):
    try:
        return json.loads(path.read_text())
    except (OSError, ValueError):
        return {"sources": "", "files": {}}


def _write_manifest(path, sources, files):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps({"sources": sources, "files": files}, indent=0, sort_keys=True))


def _write_all(jobs):
    # Imported here because it would double the time of a run with nothing to do.
    from concurrent.futures import ProcessPoolExecutor

    if jobs:
        with ProcessPoolExecutor(min(len(jobs), os.cpu_count() or 1)) as pool:
            list(pool.map(_write_one, jobs))


def _write_one(job):
    recipe, path = job
    path.parent.mkdir(parents=True, exist_ok=True)
    try:
        recipe.write(Path(path))
    except AssetError as error:
        raise AssetError(f"{path}: {error}") from None
