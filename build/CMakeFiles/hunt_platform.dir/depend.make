# Empty dependencies file for hunt_platform.
# This may be replaced when dependencies are built.
