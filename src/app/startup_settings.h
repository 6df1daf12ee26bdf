// The two settings read once at start-up and kept for the whole run.
#pragma once

// Sets DisplaySeconds from [主配置] 存在时间 and BackdropAlpha from
// [主配置] 背景透明度. Every other setting is read when it is used.
void ReadStartupSettings();
