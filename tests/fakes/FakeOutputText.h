#pragma once
#include "actions/InMemoryOutputText.h"

// The tests' output text is the real in-memory one; the name stays for the tests that use it.
using FakeOutputText = InMemoryOutputText;
