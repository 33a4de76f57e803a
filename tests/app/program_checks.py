"""What the tests that read the real program from outside share: checks that note each failure
and go on, waiting for what the program does, and the summary line their runner reads."""

import time

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)
    return condition


def summary():
    """Prints the summary line and returns the test's exit code."""
    print(f"{0 if failures else 1} passed, {len(failures)} failed")
    return 1 if failures else 0


def stop(process, timeout=20):
    """Ends the program the test started, and waits until it has."""
    process.terminate()
    process.wait(timeout=timeout)


def poll(condition, timeout, step):
    """Calls step() until condition() gives a true value, which it returns; None on timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        step()
