<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>SaveSettings</name>
    <message>
        <location filename="../app/shell/SaveSettings.cpp" line="+91"/>
        <source>非选项文件</source>
        <translation>非选项文件</translation>
    </message>
</context>
<context>
    <name>myMenu</name>
    <message>
        <location filename="../app/forms/myMenu.ui" line="+14"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>系统设置</source>
        <translation>系统设置</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>关于我们</source>
        <translation>关于我们</translation>
    </message>
    <message>
        <location line="+13"/>
        <location filename="../app/shell/myMenu.cpp" line="+56"/>
        <source>最大化</source>
        <translation>最大化</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>最小化</source>
        <translation>最小化</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>退出</source>
        <translation>退出</translation>
    </message>
    <message>
        <location filename="../app/shell/myMenu.cpp" line="+0"/>
        <source>还原</source>
        <translation>还原</translation>
    </message>
</context>
<context>
    <name>systemSet</name>
    <message>
        <location filename="../app/forms/systemSet.ui" line="+14"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>系统设置</source>
        <translation>系统设置</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>图片格式</source>
        <translation>图片格式</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>命名方式</source>
        <translation>命名方式</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>按时间方式</source>
        <translation>按时间方式</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>自定义前缀递增</source>
        <translation>自定义前缀递增</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>视频格式</source>
        <translation>视频格式</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>视频清晰度</source>
        <translation>视频清晰度</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>路径</source>
        <translation>路径</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>重置</source>
        <translation>重置</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>DPI缩放</source>
        <translation>DPI缩放</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>手动</source>
        <translation>手动</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>自动</source>
        <translation>自动</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>选择语言</source>
        <translation>选择语言</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <location line="+77"/>
        <location filename="../app/settings/systemSet.cpp" line="+229"/>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../app/settings/systemSet.cpp" line="-3"/>
        <location line="+16"/>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>确定要更换为English吗？</source>
        <translation>确定要更换为English吗？</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>确定要更换为中文吗？</source>
        <translation>确定要更换为中文吗？</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>无法创建资料库文件夹：%1</source>
        <translation>无法创建资料库文件夹：%1</translation>
    </message>
    <message>
        <source>无法创建资料库文件夹：%1
已改用默认位置：%2</source>
        <translation>无法创建资料库文件夹：%1
已改用默认位置：%2</translation>
    </message>
</context>
<context>
    <name>teamInfo</name>
    <message>
        <location filename="../app/forms/teamInfo.ui" line="+14"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>关于我们</source>
        <translation>关于我们</translation>
    </message>
    <message>
        <location line="+170"/>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../app/settings/teamInfo.cpp" line="+16"/>
        <source>Varnel智慧课堂互动教学系统(二合一版)</source>
        <translation>Varnel智慧课堂互动教学系统(二合一版)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dulmar智慧课堂互动教学系统(二合一版)</source>
        <translation>Dulmar智慧课堂互动教学系统(二合一版)</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>版权所有 © 2022 %1 保留所有权利</source>
        <translation>版权所有 © 2022 %1 保留所有权利</translation>
    </message>
</context>
</TS>
