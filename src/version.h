/*
 * Defines the version text used in report footers and PDF metadata.
 */
#pragma once

#define KORVANTA_VERSION "1.0.8"
