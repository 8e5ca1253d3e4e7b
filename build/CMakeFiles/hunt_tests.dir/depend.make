# Empty dependencies file for hunt_tests.
# This may be replaced when dependencies are built.
